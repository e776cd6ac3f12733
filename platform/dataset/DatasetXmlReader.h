#pragma once
#include "DatasetPacket.h"
#include <QIODevice>

namespace tcecv::dataset {

/// Reads a dataset file written by DatasetXmlWriter. A damaged, truncated, foreign or newer
/// file raises DatasetError with a Portuguese text that names the file.
class DatasetXmlReader {
public:
    static DatasetPacket read(QIODevice &device, const QString &path);
};

} // namespace tcecv::dataset
