#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, the menus of text boxes) in
// the dialog language: German with Qt's German translation, English as Qt
// has them. Called whenever the dialog language may have changed; the same
// language again changes nothing.
namespace QtTranslations {

// dialogsprache: ".GER" or ".ENG" (anything else counts as German). False
// when Qt's German translation is not installed (Qt's texts stay English).
bool follow(const QString &dialogsprache);

} // namespace QtTranslations
