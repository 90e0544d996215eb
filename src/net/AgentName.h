// The HTTP agent name sent with every download.
#pragma once

#include <string>

// "Breezel/<version> (+https://<product site>)": ASCII and identifying, as weather services
// require, and never the translated display name.
const std::string& AgentName();
