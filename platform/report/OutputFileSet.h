#pragma once
#include "OutputFile.h"
#include <QStringList>
#include <memory>
#include <vector>

namespace tcecv::report {

/// The files of a one-file-per-page export (names from pageFileName), put in place together:
/// nothing is renamed before every page is written, and the pages of an earlier export under
/// the same name beyond the new last page ("_4", "_5", ... after three pages) are removed then.
/// Dropped unfinished, it leaves the earlier files as they were.
class OutputFileSet {
public:
    OutputFileSet(const QString& path, int pages);
    ~OutputFileSet();

    /// Page `page` (0-based), created on first use.
    OutputFile& page(int page);
    /// The page is complete: its bytes are checked and synced, its descriptor closed.
    void finish(int page);
    /// Puts every page in place, removes the earlier export's extra pages; returns the files.
    QStringList commit();

private:
    QString m_path;
    std::vector<std::unique_ptr<OutputFile>> m_pages;
};

} // namespace tcecv::report
