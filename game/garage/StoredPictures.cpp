/*
 * Turns the pictures kept on disk into sprites, using a version number from the progress store as
 * both the "is there one" flag and part of the cache name. The plate and avatar functions supply a
 * path, a version and a name prefix, and stored does the lookup, decoding and caching.
 */
#include "game/garage/StoredPictures.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/store/ProgressStore.h"
#include "engine/render/Sprite.h"
#include "game/garage/GarageKeys.h"
#include "game/garage/PictureImport.h"

namespace sw::garage {

namespace {

Sprite* stored(const std::filesystem::path& file, int version, std::string_view prefix,
                     ResourceLibrary& resources, Log* log) {
    // The version counts imports, so 0 means that no picture was ever taken in and the disk is not
    // touched.
    if (version <= 0) return nullptr;
    // Machine 3 at version 2 gives "garage.plate3.v2". A new import raises the version and so
    // misses the old sprite, although the file path stays the same.
    const std::string name = std::string(prefix) + ".v" + std::to_string(version);
    if (Sprite* made = resources.find<Sprite>(name)) return made;
    Picture picture;
    std::string message;
    if (!decodePictureFile(file, picture, message)) {
        if (log) log->warning("garage: " + message);
        // Nothing is cached on failure, so the next call tries the file again.
        return nullptr;
    }
    return resources.add<Sprite>(name, picture.width, picture.height, std::move(picture.rgba));
}

}  // namespace

std::filesystem::path pictureFolder(const ProgressStore& store) {
    if (!store.path().empty()) return store.path().parent_path() / "pictures";
    // A store in memory (tests, scenarios) keeps its pictures for the session only.
    return std::filesystem::temp_directory_path() / ("sitework-pictures-" + std::to_string(::getpid()));
}

std::filesystem::path platePicturePath(const ProgressStore& store, int machine) {
    return pictureFolder(store) / ("plate" + std::to_string(machine) + ".png");
}

std::filesystem::path avatarPicturePath(const ProgressStore& store) { return pictureFolder(store) / "avatar.png"; }

Sprite* platePicture(const ProgressStore& store, ResourceLibrary& resources, Log* log, int machine) {
    return stored(platePicturePath(store, machine), store.getInt(platePictureKey(machine)),
                  "garage.plate" + std::to_string(machine), resources, log);
}

Sprite* avatarPicture(const ProgressStore& store, ResourceLibrary& resources, Log* log) {
    return stored(avatarPicturePath(store), store.getInt(kAvatarKey), "garage.avatar", resources, log);
}

}  // namespace sw::garage
