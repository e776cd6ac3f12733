#include "OutputFileSet.h"
#include "PageFiles.h"
#include <QFile>
#include <QFileInfo>

namespace tcecv::report {

OutputFileSet::OutputFileSet(const QString& path, int pages) : m_path(path)
{
    m_pages.resize(size_t(std::max(pages, 0)));
}

OutputFileSet::~OutputFileSet() = default;

OutputFile& OutputFileSet::page(int page)
{
    auto& file = m_pages.at(size_t(page));
    if (!file) file = std::make_unique<OutputFile>(pageFileName(m_path, page));
    return *file;
}

void OutputFileSet::finish(int page)
{
    m_pages.at(size_t(page))->stage();
}

QStringList OutputFileSet::commit()
{
    std::vector<OutputFile*> order;
    QStringList files;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        files << page(int(i)).target();
        if (i > 0) order.push_back(m_pages[i].get());
    }
    // The first page, which links to the others, comes last.
    if (!m_pages.empty()) order.push_back(m_pages.front().get());
    const QString first = m_pages.empty() ? m_path : m_pages.front()->target();
    const int count = int(m_pages.size());
    OutputFile::placeAll(order, [&] {
        // An earlier export's pages are numbered without gaps: stop at the first missing one,
        // so that an unrelated file that merely looks like a page is left alone.
        for (int extra = std::max(count, 1);; ++extra) {
            const QString name = pageFileName(first, extra);
            if (!QFileInfo::exists(name) || !QFile::remove(name)) break;
        }
    });
    return files;
}

} // namespace tcecv::report
