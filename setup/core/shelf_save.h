// Writing a shelf: the whole new list, argument files and icons, each
// replaced atomically (temporary file, fsync, rename), the old list kept as
// QF_HAVEN.DAT.bak, under a lock so two writers never interleave.
#pragma once
#include <string>

#include "setup/core/result.h"
#include "setup/core/shelf.h"

namespace qfsetup {

// Held while a shelf is read, changed and written.
class ShelfLock {
  public:
    ShelfLock(ShelfLock&&) noexcept;
    ShelfLock& operator=(ShelfLock&&) noexcept;
    ~ShelfLock();
    // Makes the folder when missing; waits up to waitSeconds for another
    // holder.
    static Result<ShelfLock> acquire(const std::string& folder, int waitSeconds = 10);

  private:
    explicit ShelfLock(int descriptor);
    int descriptor_ = -1;
};

// A shelf read under its lock, to be changed and saved.
struct LockedShelf {
    ShelfLock lock;
    Shelf shelf;
};
// Takes the lock as ShelfLock::acquire does, then reads the shelf.
Result<LockedShelf> lockShelf(const std::string& folder, int waitSeconds = 10);

// Writes shelf into shelf.folder. Refuses when the list on disk is no longer
// the one shelf was read from. On failure nothing on disk has changed.
// Files of entries no longer on the shelf are removed afterwards.
Done saveShelf(Shelf& shelf, const ShelfLock& lock);

}  // namespace qfsetup
