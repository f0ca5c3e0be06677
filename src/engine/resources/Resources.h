#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Picture.h"
#include "engine/resources/Sound.h"

namespace engine {

/// Loads pictures (PNG) and sounds (PCM WAV) by resource path, without extension, from the
/// resource root ("Avatar/3" -> <root>/Avatar/3.png). Loads are cached by path and shared.
/// A missing or undecodable file yields nullptr with a log line; a path that would leave the
/// root (".." or a leading "/") is refused. Safe to call from any thread.
class Resources {
public:
    /// Changes the resource root (default: the build's STYLEDUEL_RESOURCE_ROOT) and empties the cache.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    /// The picture at `path` (+".png"), decoded to RGBA with its clear margins trimmed, or nullptr.
    static std::shared_ptr<const Picture> LoadPicture(std::string_view path);
    /// Every picture directly in `folderPath` ("DressUP/2" or "DressUP/2/"), ordered by number
    /// when the names are numbers ("2" before "10"), else by name. Undecodable files are skipped.
    static std::vector<std::shared_ptr<const Picture>> LoadAllPictures(std::string_view folderPath);
    /// How many pictures lie directly in `folderPath`, without decoding them.
    static int CountPictures(std::string_view folderPath);
    /// The sound at `path` (+".wav"), or nullptr.
    static std::shared_ptr<const Sound> LoadSound(std::string_view path);

    /// The file for resource path `path` with `extension` (".png"), or nothing when the path
    /// is refused. Does not check that the file exists.
    static std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension);

    /// Drops every cached picture and sound (holders keep theirs).
    static void ClearCache();
};

}  // namespace engine
