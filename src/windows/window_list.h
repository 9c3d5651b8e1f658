#pragma once

#include "kit/window_chain.h"
#include "kit/window_descriptor.h"

#include <QList>

// The windows of the program, gathered from their folders' descriptors: the
// one place that knows them all. The shell registers them with the main
// window from here; the editor chain is built from their links.
namespace WindowList {

// Every window folder's descriptors, by the generated list of the folders.
QList<WindowDescriptor> declared();

// The descriptors, gathered once.
const QList<WindowDescriptor> &all();
// The descriptor of a code; null for an unknown code.
const WindowDescriptor *find(const QString &code);

// The chain of "back" and "next", from the descriptors' links.
const WindowChain &chain();

} // namespace WindowList

// The chain as free functions, for whoever has no window context at hand.
namespace EditorChain {
QStringList codes();
Target back(const QString &code, int configFallbackFlag);
Target next(const QString &code, int configFallbackFlag);
Target up();
std::optional<Target> forKey(const QString &key, const QString &code, int configFallbackFlag);
} // namespace EditorChain
