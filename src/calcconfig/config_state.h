#pragma once

#include "calcconfig/calc_config.h"
#include "store/folder_settings.h"
#include "store/table_labels.h"
#include "store/table_layout_settings.h"
#include "store/user_settings.h"

// The process-wide record of stored settings, grouped by the file that holds
// them. It gathers the calculation base configuration with the settings of
// the store, so it lives here, above both; the readers and writers take the
// part of it their file holds.
struct ConfigState
{
    FolderSettings folder;          // VQ_INIT\folder.cfg
    UserSettings user;              // VQ_INIT\USER\<user>.cfi
    TableLayoutSettings layout;     // VQ_INIT\USER\config.cfi
    CalcConfig calc;                // firmdata\ZUNTAR20_CFG_0n.cfg
    TableLabelDefaults tableLabels; // VQ_INIT\DIALOG\<lang>\fttable.<lang>
    // The defaults of the other dialog language, which tell a label the user
    // renamed from one that is a default (TableLabelShown).
    TableLabelDefaults otherTableLabels;
};
