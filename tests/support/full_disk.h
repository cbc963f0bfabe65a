#pragma once
// A full disk beneath SQLite for the length of a test: while a FullDisk
// lives, every connection opened goes through a layer over the system's own
// file access that refuses each write into one folder as SQLite reports a
// full disk (SQLITE_FULL), and passes everything else on. Given the room
// left on the disk, it refuses only the writes that would make the folder's
// files grow by more than that in all (what SQLite truncates or deletes
// there makes room again), as a disk that fills up in the middle of a
// command. The layer stays registered afterwards, passing everything on, for
// connections still open on it. The disk may also fill as the next commit
// into the folder ends (its journal deleted): what that commit wrote is on
// the disk, and from then on nothing finds room (a save the user asked for,
// then a disk that fills before the command it came with goes on).

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace rq::test {

enum class TFillsUp { Now, AfterNextCommit };

class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& folder,
                      std::optional<sqlite3_int64> roomLeft = std::nullopt,
                      TFillsUp when = TFillsUp::Now) {
        Layer& layer = layer_();
        std::error_code ec;
        layer.folder = folder.string() + "/";
        layer.canonicalFolder = std::filesystem::weakly_canonical(folder, ec).string() + "/";
        layer.room = roomLeft;
        layer.waitingForCommit = when == TFillsUp::AfterNextCommit;
        sqlite3_vfs_register(&layer.vfs, 1);
    }
    ~FullDisk() {
        Layer& layer = layer_();
        layer.folder.clear();
        layer.canonicalFolder.clear();
        layer.room.reset();
        layer.waitingForCommit = false;
        sqlite3_vfs_register(layer.system, 1);
    }
    // The disk is full by now (it was not waiting for a commit, or the
    // commit came).
    static bool Filled() { return !layer_().folder.empty() && !layer_().waitingForCommit; }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool full;
    };

    struct Layer {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
        std::string folder;
        std::string canonicalFolder;
        // The bytes the folder's files may still grow by; none: every write
        // there is refused.
        std::optional<sqlite3_int64> room;
        // Writes pass until a journal in the folder is deleted.
        bool waitingForCommit = false;
    };

    static bool refusing(sqlite3_file* f) {
        const Layer& layer = layer_();
        return file(f)->full && !layer.folder.empty() && !layer.waitingForCommit;
    }

    static sqlite3_int64 sizeOf(sqlite3_file* f) {
        sqlite3_int64 size = 0;
        real(f)->pMethods->xFileSize(real(f), &size);
        return size;
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        Layer& layer = layer_();
        if (refusing(f)) {
            if (!layer.room) return SQLITE_FULL;
            const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - sizeOf(f));
            if (growth > *layer.room) return SQLITE_FULL;
            *layer.room -= growth;
        }
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        Layer& layer = layer_();
        const sqlite3_int64 before = sizeOf(f);
        const int rc = real(f)->pMethods->xTruncate(real(f), size);
        if (rc == SQLITE_OK && refusing(f) && layer.room && size < before)
            *layer.room += before - size;
        return rc;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDirectory) {
        Layer& layer = layer_();
        std::error_code ec;
        const auto size = name ? std::filesystem::file_size(name, ec) : 0;
        const int rc = layer.system->xDelete(layer.system, name, syncDirectory);
        if (rc != SQLITE_OK || !inFullFolder(name)) return rc;
        if (layer.waitingForCommit) {
            layer.waitingForCommit = !std::string_view(name).ends_with("-journal");
        } else if (!ec && layer.room) {
            *layer.room += static_cast<sqlite3_int64>(size);
        }
        return rc;
    }

    static File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return file(f)->real; }

    static bool inFullFolder(const char* name) {
        const Layer& layer = layer_();
        if (!name || layer.folder.empty()) return false;
        const std::string path = name;
        return path.starts_with(layer.folder) || path.starts_with(layer.canonicalFolder);
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        Layer& layer = layer_();
        File* wrapped = file(f);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        wrapped->base.pMethods = nullptr;
        const int rc = layer.system->xOpen(layer.system, name, wrapped->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        wrapped->full = inFullFolder(name);
        wrapped->base.pMethods = &layer.methods;
        return SQLITE_OK;
    }

    static Layer& layer_() {
        static Layer layer = [] {
            Layer made;
            made.vfs = *made.system;
            made.vfs.zName = "rq-full-disk";
            made.vfs.pNext = nullptr;
            made.vfs.szOsFile = static_cast<int>(sizeof(File)) + made.system->szOsFile;
            made.vfs.xOpen = &FullDisk::open;
            made.vfs.xDelete = &FullDisk::remove;
            sqlite3_io_methods& m = made.methods;
            m.iVersion = 1;
            m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
            m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return real(f)->pMethods->xRead(real(f), data, amount, offset);
            };
            m.xWrite = &FullDisk::write;
            m.xTruncate = &FullDisk::truncate;
            m.xSync = [](sqlite3_file* f, int flags) {
                return real(f)->pMethods->xSync(real(f), flags);
            };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return real(f)->pMethods->xFileSize(real(f), size);
            };
            m.xLock = [](sqlite3_file* f, int level) {
                return real(f)->pMethods->xLock(real(f), level);
            };
            m.xUnlock = [](sqlite3_file* f, int level) {
                return real(f)->pMethods->xUnlock(real(f), level);
            };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return real(f)->pMethods->xCheckReservedLock(real(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            return made;
        }();
        return layer;
    }
};

} // namespace rq::test
