/*
 * Turns the current state of the game into a PNG of fixed size, whatever size the screen has, by
 * building a separate draw list and rendering it into a framebuffer of its own.
 */
#include "app/Screenshot.h"

#include <filesystem>

#include "backends/software/Framebuffer.h"
#include "backends/software/PngWriter.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"

bool WriteScreenshot(const std::string& path, software::SoftwareRenderer& renderer, std::string& error) {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(kReferenceWidth, kReferenceHeight);
    engine::DrawList list;
    engine::RenderFrame(list);
    // Restored before the slower drawing and writing, so input mapping and layout go on with the
    // real size.
    engine::Screen::SetSize(width, height);

    software::Framebuffer image;
    renderer.Render(list, image);
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        // The error code is not checked: a folder that could not be made shows up when the PNG
        // fails to write.
        std::filesystem::create_directories(parent, ec);
    }
    return software::WritePng(path, image, error);
}
