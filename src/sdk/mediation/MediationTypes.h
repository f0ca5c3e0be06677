#pragma once

#include <string>

namespace sdk::mediation {

/// Reported when the mediation SDK has started.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

/// The ad that a load filled.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0;
};

enum class ErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
};

/// The name of `code`, as the SDK spells it in its logs ("NoFill").
const char* ToString(ErrorCode code);
/// The code of the number in an ads file; Unspecified for numbers it does not know.
ErrorCode ErrorCodeFrom(int number);

/// Why a load failed.
struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

enum class BannerPosition : int { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

}  // namespace sdk::mediation
