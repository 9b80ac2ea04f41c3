// StoredPictures: where the imported plate and avatar pictures live (a "pictures" folder beside
// the progress file; a session folder for a store kept in memory) and their sprites, made once
// per stored version.
#pragma once

#include <filesystem>
#include <string>

namespace sw {
class ProgressStore;
class ResourceLibrary;
class Sprite;
class Log;
}  // namespace sw

namespace sw::garage {

// The folder the pictures are copied into.
[[nodiscard]] std::filesystem::path pictureFolder(const ProgressStore& store);
// The stored plate picture of a machine, and the avatar.
[[nodiscard]] std::filesystem::path platePicturePath(const ProgressStore& store, int machine);
[[nodiscard]] std::filesystem::path avatarPicturePath(const ProgressStore& store);
// The sprite of the stored plate picture of a machine, or nullptr when none is stored (or the
// stored copy no longer reads as a picture, which is logged).
[[nodiscard]] Sprite* platePicture(const ProgressStore& store, ResourceLibrary& resources, Log* log, int machine);
// The sprite of the stored avatar, or nullptr.
[[nodiscard]] Sprite* avatarPicture(const ProgressStore& store, ResourceLibrary& resources, Log* log);

}  // namespace sw::garage
