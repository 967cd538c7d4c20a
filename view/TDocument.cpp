/*
 * Counts changes and answers false when asked to save before closing.
 */
#include "view/TDocument.h"

void TDocument::BumpChangeCount() { ++fChangeCount; }

bool TDocument::SaveBeforeClosing(bool) { return false; }
