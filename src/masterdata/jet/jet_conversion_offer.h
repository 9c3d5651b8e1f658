#pragma once

#include "masterdata/jet/jet_reader_process.h"

struct DataPaths;
class DialogTexts;
class MessagePort;

// When a data folder becomes active: a database path that holds a Jet file
// from a Windows installation is named to the user with the offer to convert
// it; a yes converts it and tells the outcome (tables, rows, values that
// could not be converted, or why nothing was converted).
namespace JetConversionOffer {

// Returns how many databases were converted.
int offer(const DataPaths &paths, MessagePort &port, const DialogTexts &texts,
          const JetReaderLaunch &launch = {});

} // namespace JetConversionOffer
