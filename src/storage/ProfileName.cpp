// Which texts may name a weather profile; see ProfileName.h.
#include "storage/ProfileName.h"

#include <algorithm>

bool IsPlainProfileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    constexpr std::string_view kReserved = "<>:\"/\\|?*";
    return std::none_of(name.begin(), name.end(), [&](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7f || kReserved.find(c) != std::string_view::npos;
    });
}
