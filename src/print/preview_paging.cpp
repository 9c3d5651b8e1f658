/*
 * Steps the first page by whole screens, held at 1 going back; clamp() raises pageCount to 1
 * first, as std::clamp needs ordered bounds.
 */
#include "print/preview_paging.h"

#include <algorithm>

void PreviewPaging::back()
{
    if (canGoBack())
        current = std::max(1, current - perScreen);
}

void PreviewPaging::forward()
{
    if (canGoForward())
        current += perScreen;
}

void PreviewPaging::clamp()
{
    pageCount = std::max(1, pageCount);
    perScreen = std::max(1, perScreen);
    current = std::clamp(current, 1, pageCount);
}
