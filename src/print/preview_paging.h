#pragma once

// Paging of the preview: the first page on the screen moves by the pages per
// screen; the buttons are on while there is a page before or after what the
// screen shows.
struct PreviewPaging
{
    int pageCount = 1;
    int current = 1; // first page on the screen
    int perScreen = 1;

    bool canGoBack() const { return current > 1; }
    bool canGoForward() const { return current + perScreen - 1 < pageCount; }
    void back();
    void forward();
    // After the page count or the pages per screen changed.
    void clamp();
};
