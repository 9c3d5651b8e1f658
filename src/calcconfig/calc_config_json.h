#pragma once

#include <QJsonObject>

struct CalcConfig;

// Every setting of the configuration set as JSON, named as in the files'
// layouts (arrays for indexed settings, starting at their lowest index), plus
// the settings derived after reading.
QJsonObject calcConfigToJson(const CalcConfig &c);
