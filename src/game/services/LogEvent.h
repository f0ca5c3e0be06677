#pragma once

#include <string>

/// Logs the custom analytics event `name` through RemoteValues; nothing without one.
void LogEvent(const std::string& name);
