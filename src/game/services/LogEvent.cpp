/*
 * Passes the name to the current RemoteValues, which sends it to both analytics services.
 */
#include "game/services/LogEvent.h"

#include "game/services/RemoteValues.h"

void LogEvent(const std::string& name) {
    if (RemoteValues* remote = RemoteValues::Instance()) remote->LogCustomEvent(name);
}
