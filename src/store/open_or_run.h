#pragma once

#include <QString>
#include <QUrl>

// Hands a web address or a file to the desktop, which opens it with its
// associated program (the help buttons use it). Nothing is reported: when
// nothing can open the address, nothing happens.
//
// A text with a scheme of two or more letters ("https://...", "file:///...")
// is an address; anything else is a file path in the shared form (backslashes,
// any case), resolved like every other path. Only web pages (http, https) and
// files are opened: other schemes could start programs and are ignored.
void OpenOrRun(const QString &target);

// The address OpenOrRun hands on; invalid when it opens nothing.
QUrl OpenOrRunUrl(const QString &target);
