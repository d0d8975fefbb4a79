#pragma once
// One run per folder: an exclusive advisory lock (flock) on a hidden file of the folder
// a run writes, taken before the run reads or writes anything there and held until its
// last file is renamed. The kernel releases the lock when the process ends, however it
// ends, so a killed run never leaves the folder locked: at worst it leaves the empty
// lock file, which the next run takes over, of whichever user who may write the folder:
// the file is made readable by the folder's writers (its group, or everybody, as the
// folder's mode says), whatever the umask of the run that made it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/disco.h"

namespace scenario {

// Hidden, and unlike every name a run writes or a temporary of one (".<name>.tmp...").
inline constexpr const char* nome_file_blocco = ".scenario.blocco";

class BloccoCartella {
public:
    // Waits for the lock of `cartella`. When another process holds it, `in_attesa` is
    // called once, before the wait. Throws ErroreFile naming the lock file.
    static BloccoCartella attendi(const std::filesystem::path& cartella,
                                  const std::function<void()>& in_attesa);
    // The lock only when no other process holds it; nothing, at once, when one does.
    static std::optional<BloccoCartella> se_libero(const std::filesystem::path& cartella);

    BloccoCartella(BloccoCartella&& altro) noexcept = default;
    BloccoCartella& operator=(BloccoCartella&&) = delete;
    BloccoCartella(const BloccoCartella&) = delete;
    BloccoCartella& operator=(const BloccoCartella&) = delete;
    // Removes the lock file, then releases the lock: a complete run leaves the folder as
    // it found it, apart from its own files.
    ~BloccoCartella() = default;

    // False only for a folder in which no file can be created (read-only, missing): no
    // run can write there either, so there is nothing to exclude, and the run fails at
    // its first file with that file's name.
    bool preso() const { return blocco_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    BloccoCartella(std::filesystem::path file, std::unique_ptr<Disco::Blocco> blocco)
        : file_(std::move(file)), blocco_(std::move(blocco)) {}
    static std::optional<BloccoCartella> prendi(const std::filesystem::path& cartella, bool attendi,
                                                const std::function<void()>& in_attesa);

    std::filesystem::path file_;
    std::unique_ptr<Disco::Blocco> blocco_;
};

}  // namespace scenario
