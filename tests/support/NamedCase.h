// Names a table case by its `name` member in test names and failure messages. A test file
// brings it next to its case types with `using support::PrintTo;`, where GoogleTest's printer
// finds it.
#pragma once

#include <ostream>

namespace support {

template <class Case>
requires requires(const Case& c, std::ostream& out) {
    out << c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

} // namespace support
