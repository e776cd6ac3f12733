#pragma once
#include <QString>
#include <functional>

namespace tcecv::dataset {

/// A seam for tests: runs while a dataset file is being saved, after the new content is written
/// to its temporary file and before that file replaces the old one. An exception thrown by it
/// abandons the save, leaving the old file as it was.
class DatasetSaveHook {
public:
    using Hook = std::function<void(const QString &path)>;
    static void set(Hook hook);
    static void run(const QString &path);
};

} // namespace tcecv::dataset
