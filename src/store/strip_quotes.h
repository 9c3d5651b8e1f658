#pragma once

#include <QString>

// Removes one leading and then one trailing double quote; inner quotes stay.
QString StripQuotes(const QString &text);
