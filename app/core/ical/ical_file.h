#pragma once

#include <QByteArray>
#include <QString>

namespace tickvale {

// The bytes of the file at path for IcalImporter. Throws IcalImportError: cannotRead when it
// cannot be opened or read, tooLarge as soon as more than IcalImporter::kMaxBytes have come,
// so a huge file (or an endless device) is never read whole.
QByteArray readIcalFile(const QString& path);

// Replaces the file at path with bytes, or leaves it as it was: the bytes go to a temporary
// file (mode 0600) in the same directory, are flushed to disk and renamed over path, so a
// reader sees the old file or the new one and never part of one. Throws std::system_error.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace tickvale
