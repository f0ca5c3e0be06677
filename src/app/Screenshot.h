#pragma once

#include <string>

namespace software {
class SoftwareRenderer;
}

/// The reference layout size that screenshots are taken at.
inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;

/// Builds the current frame at the reference size (the screen is 1080 x 1920 while the frame is
/// built, then back to its own size), draws it with `renderer` and writes it as PNG to `path`,
/// making missing parent folders. False, with `error` naming the file, when it cannot be written.
bool WriteScreenshot(const std::string& path, software::SoftwareRenderer& renderer, std::string& error);
