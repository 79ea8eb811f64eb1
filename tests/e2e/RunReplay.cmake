# Runs one replay of the demo game with a fresh data folder; fails when kelvarium does.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(COMMAND "${KELVARIUM}" replay games/demo "${SCRIPT}" --data-dir "${DATA_DIR}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelvarium replay exited with ${status}")
endif()
