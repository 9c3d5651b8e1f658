#pragma once

// The argument the master data window C300 is opened with: the table slot
// (1 … 10, 12 … 15), and the flag with which the machine selection editor
// asks for the lower third of the main window and the reduced toolbar.
namespace MasterWindowArgument {

inline constexpr int HalfSize = 0x100;

inline constexpr int slot(int argument)
{
    return argument & 0xFF;
}
inline constexpr bool halfSize(int argument)
{
    return (argument & HalfSize) != 0;
}

} // namespace MasterWindowArgument
