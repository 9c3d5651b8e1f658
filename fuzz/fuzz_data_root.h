#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// A data root in a temporary folder, made once per fuzzing process (and removed
// at its end). Each input is written over the file a reader takes, so one
// execution costs one write and the reading, never a new folder.
namespace FuzzDataRoot {

// The data root in the shared form, with a trailing backslash.
const QString &dataPath();

// Native path of a file below the root ("VQ_INIT\folder.cfg"); its folders
// are created on the first call for them.
QString file(const QString &relative);

// Replaces the content of the file at the native path with the bytes.
void write(const QString &nativePath, const uint8_t *data, size_t size);

// Removes the file at the native path, if there is one.
void remove(const QString &nativePath);

} // namespace FuzzDataRoot
