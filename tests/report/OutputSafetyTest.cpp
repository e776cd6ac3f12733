/*
 * Exports the sample report to every file format and checks what is left on disk. One suite makes
 * the write fail, by a 1 KiB file-size limit or a nearly full 64 KiB tmpfs. It expects a
 * ReportError, earlier files unchanged byte for byte, and no new files. Another suite replaces an
 * earlier export: the new files must read whole and keep the old permissions. Stale page files
 * past the new page count must go, unrelated names must stay, and a symbolic link must be written
 * through. Paged formats write one file per page, named by pageFileName.
 */
#include "FileExport.h"
#include "PageFiles.h"
#include "ReportArchive.h"
#include "ReportError.h"
#include "SampleReport.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace tcecv::report;
using namespace tcecv::report::test;

namespace {

struct Format {
    FileFormat format;
    const char* suffix;
    bool pages; // one file per page
};

const Format kFormats[] = {
    {FileFormat::Pdf, "pdf", false},  {FileFormat::Xlsx, "xlsx", false}, {FileFormat::Xhtml, "html", true},
    {FileFormat::Png, "png", true},   {FileFormat::Text, "txt", false},  {FileFormat::Archive, "rel", false},
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as a marker text, so a comparison fails rather than matching an empty
    // array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that its reader takes whole: what a cut file would fail.
bool whole(const Format& fmt, const QString& path)
{
    const QByteArray bytes = readAll(path);
    switch (fmt.format) {
    // Each case checks a mark that a cut-off file lacks. A PDF needs its trailer at the end, and
    // an xlsx needs the zip closing record within its last 22 bytes. A PNG must decode and end
    // with its final chunk, and XHTML must parse to the end and close its html element.
    case FileFormat::Pdf: return bytes.startsWith("%PDF-") && bytes.endsWith("%%EOF\n");
    case FileFormat::Xlsx: return bytes.startsWith("PK") && bytes.right(22).startsWith("PK\x05\x06");
    case FileFormat::Png: return !QImage(path).isNull() && bytes.endsWith(QByteArray::fromHex("49454e44ae426082"));
    case FileFormat::Xhtml: {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) xml.readNext();
        return !xml.hasError() && bytes.contains("</html>");
    }
    case FileFormat::Text: return bytes.endsWith('\f') && bytes.contains("TOTAL GERAL");
    case FileFormat::Archive:
        try {
            return ReportArchive::load(path).pageCount() > 0;
        } catch (const ReportError&) {
            return false;
        }
    }
    return false;
}

// How a write can fail under the exporter.
enum class Failure { FileSizeLimit, FullDisk };

class OutputSafety : public ::testing::TestWithParam<std::tuple<Format, Failure>> {
protected:
    void TearDown() override
    {
        if (m_mounted) ::umount(QFile::encodeName(m_dir.path()).constData());
    }
    // A directory on a 64 KiB file system, or false when this machine does not allow mounting.
    bool mountSmallDisk()
    {
        // Mounting needs privileges the test may lack. A failure only returns false, and the
        // caller then skips.
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") == 0;
        return m_mounted;
    }
    // Leaves about `room` bytes free on the small disk.
    void fillDisk(qint64 room)
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        // Writes 1 KiB blocks until a write or flush falls short, that is, until the disk is full.
        // It then shortens the filler by `room` bytes, but never below zero, so roughly that much
        // space is free.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        filler.resize(std::max<qint64>(0, filler.size() - room));
    }
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST_P(OutputSafety, AFailedWriteKeepsTheEarlierFilesAndLeavesNothingElse)
{
    const auto [fmt, failure] = GetParam();
    if (failure == Failure::FullDisk && !mountSmallDisk()) GTEST_SKIP() << "tmpfs cannot be mounted here";
    SampleReport sample(60); // two pages
    const QString path = m_dir.filePath(QStringLiteral("anexo.") + QLatin1String(fmt.suffix));
    const QString second = pageFileName(path, 1);
    writeFile(path, "relatório anterior");
    if (fmt.pages) writeFile(second, "página 2 anterior");
    // 2048 free bytes leave too little room for the two-page export, which the test expects to
    // throw.
    if (failure == Failure::FullDisk) fillDisk(2048);
    // This listing is taken after filling, so it already holds the filler. The final comparison
    // then flags only files the exporter left, hidden ones included.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

    bool threw = false;
    QString message;
    {
        struct rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // SIGXFSZ is ignored so that writing past the limit makes the write call fail instead of
        // ending the process. The old handler and limit are restored whatever happened.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (failure == Failure::FileSizeLimit) {
            struct rlimit small = old;
            // Only the soft limit is lowered, so setting `old` back afterwards is allowed.
            small.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        try {
            sample.report.exportTo(path, fmt.format);
        } catch (const ReportError& e) {
            threw = true;
            message = e.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_TRUE(threw);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível"))) << message.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("relatório anterior"));
    if (fmt.pages) EXPECT_EQ(readAll(second), QByteArray("página 2 anterior"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// Each format meets each failure, which gives twelve cases named like pdf_FullDisk or
// txt_SizeLimit.
INSTANTIATE_TEST_SUITE_P(Formats, OutputSafety,
                         ::testing::Combine(::testing::ValuesIn(kFormats),
                                            ::testing::Values(Failure::FileSizeLimit, Failure::FullDisk)),
                         [](const auto& info) {
                             return QStringLiteral("%1_%2")
                                 .arg(QLatin1String(std::get<0>(info.param).suffix),
                                      std::get<1>(info.param) == Failure::FullDisk ? QStringLiteral("FullDisk")
                                                                                   : QStringLiteral("SizeLimit"))
                                 .toStdString();
                         });

class OutputReplace : public ::testing::TestWithParam<Format> {
protected:
    QTemporaryDir dir;
};

TEST_P(OutputReplace, AnExistingFileIsReplacedByAWholeOneAndAShorterSetDropsItsExtraPages)
{
    const Format fmt = GetParam();
    const QString path = dir.filePath(QStringLiteral("anexo.") + QLatin1String(fmt.suffix));
    writeFile(path, "relatório anterior");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // An earlier export of three pages, and a file that only looks like a page.
    const QString unrelated = pageFileName(path, 2022);
    writeFile(unrelated, "outro");
    // Page files 1 and 2 stand for the second and third pages of an earlier three-page export.
    if (fmt.pages)
        for (int page = 1; page < 3; ++page) writeFile(pageFileName(path, page), "página anterior");

    SampleReport sample(60); // two pages
    const QStringList files = sample.report.exportTo(path, fmt.format);
    ASSERT_EQ(files.size(), fmt.pages ? 2 : 1);
    for (const QString& f : files) EXPECT_TRUE(whole(fmt, f)) << f.toStdString();
    // Owner, group and others: the earlier file's permissions stay.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QStringList expected{QFileInfo(path).fileName(), QFileInfo(unrelated).fileName()};
    if (fmt.pages) expected << QFileInfo(pageFileName(path, 1)).fileName();
    expected.sort();
    // After the two-page export, the stale third-page file is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

    // A one-page report to the same name takes the second page of the two away.
    SampleReport shorter(3);
    EXPECT_EQ(shorter.report.exportTo(path, fmt.format).size(), 1);
    // The one-page export removes the second-page file of the run before. Non-paged formats never
    // wrote that file.
    EXPECT_FALSE(QFileInfo::exists(pageFileName(path, 1)));
    EXPECT_TRUE(whole(fmt, path));
    EXPECT_EQ(readAll(unrelated), QByteArray("outro"));
}

TEST_P(OutputReplace, ANameThatIsASymbolicLinkIsWrittenThroughIt)
{
    const Format fmt = GetParam();
    const QString real = dir.filePath(QStringLiteral("real.") + QLatin1String(fmt.suffix));
    const QString link = dir.filePath(QStringLiteral("link.") + QLatin1String(fmt.suffix));
    writeFile(real, "anterior");
    ASSERT_TRUE(QFile::link(real, link));
    SampleReport sample(3);
    sample.report.exportTo(link, fmt.format);
    // The name stays a link, and its target now holds the complete new file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(whole(fmt, real));
}

INSTANTIATE_TEST_SUITE_P(Formats, OutputReplace, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.suffix); });

} // namespace
