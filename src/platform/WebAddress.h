// Opening web addresses in the user's default browser.
#pragma once

#include <QString>

// Opens the address; false when no browser could be started for it.
bool OpenWebAddress(const QString& address);
