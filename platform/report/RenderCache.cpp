/*
 * Keeps cache entries as files under the user's generic cache directory. Each file holds a 20-byte
 * header of magic, a big-endian CRC-32 and a big-endian payload size, followed by the payload.
 * read checks every header field and the checksum and returns a null array on any mismatch. write
 * builds the same header and commits through QSaveFile, so a failed write leaves the existing file
 * untouched.
 */
#include "RenderCache.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <zlib.h>

namespace tcecv::report {

namespace {

constexpr char kMagic[8] = {'T', 'C', 'E', 'C', 'V', 'R', 'C', '1'};
constexpr qsizetype kHeader = 8 + 4 + 8; // magic, CRC-32 of the payload, payload size

// Empty when the platform has no writable cache location, which turns both read and write into
// no-ops.
QString directory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/tcecv/render");
}

quint32 crcOf(const char *data, qsizetype size)
{
    return quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(data), size_t(size)));
}

} // namespace

QByteArray RenderCache::read(const QString &name)
{
    const QString dir = directory();
    if (dir.isEmpty())
        return {};
    QFile file(dir + u'/' + name);
    // Files below the header size or above 64 MiB are rejected before any bytes are read.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kHeader || file.size() > (64 << 20))
        return {};
    const QByteArray all = file.readAll();
    if (all.size() < kHeader || !all.startsWith(QByteArray(kMagic, 8)))
        return {};
    const quint32 crc = qFromBigEndian<quint32>(all.constData() + 8);
    const quint64 size = qFromBigEndian<quint64>(all.constData() + 12);
    if (size != quint64(all.size() - kHeader) || crc != crcOf(all.constData() + kHeader, all.size() - kHeader))
        return {};
    return all.mid(kHeader);
}

void RenderCache::write(const QString &name, const QByteArray &bytes)
{
    const QString dir = directory();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    char head[kHeader];
    std::copy(kMagic, kMagic + 8, head);
    qToBigEndian(crcOf(bytes.constData(), bytes.size()), head + 8);
    qToBigEndian(quint64(bytes.size()), head + 12);
    QSaveFile file(dir + u'/' + name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Commits only when both writes completed in full; otherwise cancelWriting drops the temporary
    // file.
    if (file.write(head, kHeader) == kHeader && file.write(bytes) == bytes.size())
        file.commit();
    else
        file.cancelWriting();
}

} // namespace tcecv::report
