// Keeps the window library non-empty while it has no windows of its own.
namespace ftgui {
int placeholder()
{
    return 0;
}
} // namespace ftgui
