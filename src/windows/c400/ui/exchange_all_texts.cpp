/*
 * Asks for the exchange of all texts and acts on the outcome: first the write, if it is due, then
 * the menu captions. If no question is answered Yes, neither happens.
 */
#include "windows/c400/ui/exchange_all_texts.h"

#include "kit/editor_stores.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "windows/c400/config_text_groups.h"

void ExchangeAllTexts(WindowContext &context)
{
    const ConfigTextGroups::ExchangeOutcome outcome =
        ConfigTextGroups::exchangeAllTexts(context.config, context.texts, context.messages);
    if (outcome.resultTexts)
        WriteEditorStores(context, EditorStore::CalcConfig);
    if (outcome.dialogPages || outcome.tableLabels || outcome.resultTexts)
        context.host.setMenuCaptions();
}
