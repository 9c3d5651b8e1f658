/*
 * Carries out the outcome of the three questions: the configuration is written first, if that was
 * asked for, and the menu captions follow when at least one kind of text was reset.
 */
#include "editors/c400/exchange_all_texts.h"

#include "editors/c400/config_text_groups.h"
#include "editors/framework/editor_stores.h"
#include "editors/framework/window_context.h"
#include "editors/framework/window_host.h"

void ExchangeAllTexts(WindowContext &context)
{
    const ConfigTextGroups::ExchangeOutcome outcome =
        ConfigTextGroups::exchangeAllTexts(context.config, context.texts, context.messages);
    if (outcome.resultTexts)
        WriteEditorStores(context, EditorStore::CalcConfig);
    if (outcome.dialogPages || outcome.tableLabels || outcome.resultTexts)
        context.host.setMenuCaptions();
}
