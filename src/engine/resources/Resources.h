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

    /// The picture at `path` (+".png"), its size read and its file kept for Decode, or nullptr
    /// when it is missing or no picture. Its pixels are decoded only where it is drawn, and may
    /// be dropped and decoded again there: a game holds far more pictures than one screen shows.
    static std::shared_ptr<const Picture> LoadPicture(std::string_view path);
    /// The pixels of a picture from LoadPicture: decoded, premultiplied, clear margins trimmed
    /// (MakeDecodedPicture); nothing, with a warning, when its file does not decode.
    static std::optional<Picture> Decode(const Picture& picture);
    /// Every picture directly in `folderPath` ("DressUP/2" or "DressUP/2/"), ordered by number
    /// when the names are numbers ("2" before "10"), else by name. Undecodable files are skipped.
    static std::vector<std::shared_ptr<const Picture>> LoadAllPictures(std::string_view folderPath);
    /// How many pictures lie directly in `folderPath`, without decoding them. A folder is listed
    /// once and its listing cached like the pictures (here and in LoadAllPictures).
    static int CountPictures(std::string_view folderPath);
    /// The sound at `path` (+".wav"), or nullptr.
    static std::shared_ptr<const Sound> LoadSound(std::string_view path);

    /// The file for resource path `path` with `extension` (".png"), or nothing when the path
    /// is refused. Does not check that the file exists.
    static std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension);

    /// Drops every cached picture, sound and folder listing (holders keep theirs).
    static void ClearCache();
};

}  // namespace engine
