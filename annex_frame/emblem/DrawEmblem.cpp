// Draws the annexes' emblem into a PNG file at build time, so that the reports carry it without
// painting it (the batch program does not load the GUI library).
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A plain shield: the program ships no third-party artwork.
    QImage image(140, 170, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(10, 10);
    shield.lineTo(130, 10);
    shield.lineTo(130, 95);
    shield.quadTo(130, 145, 70, 165);
    shield.quadTo(10, 145, 10, 95);
    shield.closeSubpath();
    p.setPen(QPen(QColor(0x1f, 0x3a, 0x68), 6));
    p.setBrush(QColor(0xe8, 0xee, 0xf7));
    p.drawPath(shield);
    p.setPen(QColor(0x1f, 0x3a, 0x68));
    QFont f(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(10, 35, 120, 60), Qt::AlignCenter, QStringLiteral("TCE"));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
