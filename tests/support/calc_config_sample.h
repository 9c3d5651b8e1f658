#pragma once

struct CalcConfig;

// A configuration set with every setting of files 01-07 holding a value of its
// own, already in the form the writer produces (so it reads back unchanged):
// fractions, negative numbers, empty texts, texts with commas, umlauts and
// inner quotes, label blocks of different lengths, an empty one among them.
void fillSampleCalcConfig(CalcConfig &c);
