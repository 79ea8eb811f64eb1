#pragma once
// The one way engine and framework report a failure to their caller: a Result<T> holds either
// the value or an Error, and an Error is a message with an optional cause, so a failed load can
// say which record or field failed and why ("save 1: the save record cannot be read: $.mainData
// .timeScale: expected a number"). The log line is made once, where the error is finally
// handled; code in between adds context with Error::Within and passes the error on.
//
// Rules (also in docs/design-notes.md): return Result<T> (Result<> for no value) from every
// new operation that can fail for a reason worth telling; no new `std::string* error`
// out-parameters, `bool` plus a side log, or optional-for-failure; nothing throws across the
// engine's API.

#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class Error {
public:
    explicit Error(std::string message) : messageText(std::move(message)) {}
    Error(std::string message, Error cause)
        : messageText(std::move(message)), causeError(std::make_shared<const Error>(std::move(cause))) {}

    // This error as the cause of a new one saying where it happened.
    Error Within(std::string context) const& { return Error(std::move(context), *this); }
    Error Within(std::string context) && { return Error(std::move(context), std::move(*this)); }

    const std::string& message() const { return messageText; }
    // The error this one was caused by; null for the innermost.
    const Error* cause() const { return causeError.get(); }
    // The whole chain, outermost first: "message: cause: its cause".
    std::string Text() const {
        std::string text = messageText;
        for (const Error* e = cause(); e; e = e->cause()) text += ": " + e->messageText;
        return text;
    }

private:
    std::string messageText;
    std::shared_ptr<const Error> causeError;
};

template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() & { return std::get<0>(state); }
    const T& value() const& { return std::get<0>(state); }
    T&& value() && { return std::get<0>(std::move(state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    // Only when !ok().
    const Error& error() const { return std::get<1>(state); }

private:
    std::variant<T, Error> state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : failure(std::make_shared<const Error>(std::move(error))) {}

    bool ok() const { return failure == nullptr; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const Error& error() const { return *failure; }

private:
    std::shared_ptr<const Error> failure;
};

}  // namespace engine
