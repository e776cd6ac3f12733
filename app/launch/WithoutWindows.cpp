// Linked into the batch program without GUI libraries only, ahead of the libraries: these take
// the place of the parts that paint or need an annex form, which that program hands over to the
// full one (WindowRequired) instead of loading the GUI libraries for them.
#include "BatchReport.h"
#include "ConsoleDialogs.h"
#include "annex_frame/AnnexRunner.h"
#include "annex_frame/BackgroundWork.h"
#include "app/shell/AppDialogs.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/detail/ImageExporter.h"
#include "platform/report/detail/PictureDecoder.h"
#include "platform/report/detail/XhtmlExporter.h"

namespace tcecv::app {

void BatchReport::runForm(const DispatchRow &, const tcecv::frame::AnnexContext &, int, Result &)
{
    throw tcecv::frame::WindowRequired();
}

Dialogs &defaultAppDialogs()
{
    static ConsoleDialogs console;
    return console;
}

} // namespace tcecv::app

namespace tcecv::frame {

void BackgroundWork::run(QWidget *, tcecv::db::Connection *, const Options &, const Work &)
{
    throw WindowRequired();
}

} // namespace tcecv::frame

namespace tcecv::report {

QStringList ImageExporter::write(const Document &, const QString &, double)
{
    throw tcecv::frame::WindowRequired();
}

QStringList XhtmlExporter::write(const Document &, const QString &)
{
    throw tcecv::frame::WindowRequired();
}

// PNG pictures are read here; a template's BMP or JPEG picture is the full program's.
PictureDecoder::Samples PictureDecoder::decodeOther(const QByteArray &)
{
    throw tcecv::frame::WindowRequired();
}

// No preview here: its errors have nowhere to go.
void PreviewDialog::setErrorHandler(std::function<void(const std::exception &)>) {}

} // namespace tcecv::report
