#pragma once

#include <QString>
#include <QtGlobal>

// The calculation base configuration of a data folder (files 01 to 07).
struct CalcConfig
{
};
