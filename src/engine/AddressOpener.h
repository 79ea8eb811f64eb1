#pragma once
// Opening an address (a store page "market://details?id=...", a web page) with the platform.
//
// - The address goes to the platform's own open call as one string: the desktop backend hands
//   it to the system's URL handler directly, never through a shell or a command line, so no
//   character in it can run anything. Headless runs only record it.
// - Only addresses of the form scheme:rest are accepted, with a scheme of letters, digits, "+",
//   "-" and "." starting with a letter, and no control characters or blanks anywhere; anything
//   else is refused (false, logged) before it reaches the platform.
// - Every accepted address is recorded, in order, and logged as "open address: <address>", so
//   tests and replays can see what was asked. The record is cleared with every Engine reset.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AddressOpener {
public:
    using Handler = std::function<bool(const std::string& address)>;

    // Checks, records and opens the address; false when refused or the platform failed.
    static bool Open(std::string_view address);
    static bool IsOpenable(std::string_view address);
    // The platform's open call (a backend installs one); none means record only.
    static void SetHandler(Handler handler);
    static const std::vector<std::string>& Opened();
};

}  // namespace engine
