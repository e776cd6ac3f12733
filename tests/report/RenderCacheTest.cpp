/*
 * Checks that RenderCache::get calls its producer only when no valid entry exists, and that a
 * stored entry altered on disk is refused by read and rebuilt by get. XDG_CACHE_HOME is pointed at
 * a temporary directory, which Qt's generic cache location follows on XDG platforms, so the entry
 * lands under a throwaway root. The prior value is restored at the end.
 */
#include "RenderCache.h"
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tcecv::report::RenderCache;

// An entry is computed once and then read back; a damaged or truncated entry is computed again
// rather than handed to the PDF.
TEST(RenderCache, KeepsEntriesAndRecomputesDamagedOnes)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", home.path().toLocal8Bit());
    // The test expects the entry "entry.bin" to be stored under tcecv/render in that cache
    // location; the loop below reads and rewrites this file directly.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/tcecv/render/entry.bin";

    int made = 0;
    auto make = [&] {
        ++made;
        // The explicit length of 20 keeps the embedded NUL and the two-byte accented UTF-8
        // characters in the payload, so a store that stopped at the first zero byte would fail the
        // comparison.
        return QByteArray("conteúdo \0 binário", 20);
    };
    EXPECT_EQ(RenderCache::get("entry.bin", make), QByteArray("conteúdo \0 binário", 20));
    EXPECT_EQ(RenderCache::get("entry.bin", make), QByteArray("conteúdo \0 binário", 20));
    // The second get must be served from the stored file, so the producer has run exactly once.
    EXPECT_EQ(made, 1);

    const struct {
        const char *what;
        std::function<void(QByteArray &)> spoil;
    } cases[] = {
        {"a flipped byte", [](QByteArray &b) { b[b.size() - 1] = char(b[b.size() - 1] ^ 0x20); }},
        {"a truncated file", [](QByteArray &b) { b.chop(3); }},
        {"a foreign file", [](QByteArray &b) { b = "not a cache entry at all"; }},
    };
    // Each case spoils the file that the previous pass rebuilt, so every case starts from a valid
    // entry.
    for (const auto &c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
        QByteArray bytes = f.readAll();
        f.close();
        c.spoil(bytes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // A damaged entry must come back as a null array, not as the altered bytes.
        EXPECT_TRUE(RenderCache::read("entry.bin").isNull()) << c.what;
        const int before = made;
        EXPECT_EQ(RenderCache::get("entry.bin", make), QByteArray("conteúdo \0 binário", 20)) << c.what;
        EXPECT_EQ(made, before + 1) << c.what;
    }
    if (oldCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
}
