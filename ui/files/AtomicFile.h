// Writes a file whole or not at all: into a temporary file beside it, renamed
// into place once complete, so that a failure (a read-only folder, a full disk)
// never leaves a partial file, nor harms one that was there before.
#pragma once

#include <QString>
#include <functional>

class QIODevice;

// write fills the device and returns false to give up, leaving nothing; the
// result says whether the file was written. A failure raises std::runtime_error
// naming the file and the system's reason.
bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
