// The profile name check shared by the profile file, start-up and the dialogs.
#include "storage/ProfileName.h"

bool IsPlainProfileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F ||
            std::string_view("/\\<>:\"|?*").find(char(c)) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}
