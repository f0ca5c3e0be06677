/*
 * Converts mediation error codes to their names and plain numbers to error codes.
 */
#include "sdk/mediation/MediationTypes.h"

namespace sdk::mediation {

const char* ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
    }
    return "Unspecified";
}

ErrorCode ErrorCodeFrom(int number) {
    // The ad network's own no-fill code, the default of the ads file.
    if (number == 3) return ErrorCode::NoFill;
    // Compares with known codes instead of casting, so the result is always a listed enumerator:
    // 204 gives NoFill, -1009 gives NoNetwork, and 7 falls through to Unspecified. A new
    // enumerator must be added to this list.
    for (ErrorCode c : {ErrorCode::NoFill, ErrorCode::AdLoadFailed, ErrorCode::NetworkError, ErrorCode::NetworkTimeout,
                        ErrorCode::NoNetwork}) {
        if (static_cast<int>(c) == number) return c;
    }
    return ErrorCode::Unspecified;
}

}  // namespace sdk::mediation
