#pragma once
// Repairs of data that older versions or interrupted operations left behind, and fills
// of fields that a schema upgrade has just added (module Work).

// Removes the TovarsSpec rows of cartridge models that no longer exist.
void ClearEmptyReference();
// Removes receipt lines of deleted goods, receipt headers left without lines, and the
// links of apparatus repairs to acts that no longer exist.
void Cleaner();
// Copies each cartridge card's client into its works that have none. Errors go to the
// caller.
void FillCardTableClients();
// Fills the work date of every cartridge work once (shared setting 41 marks it done):
// the time its goods were written off, else its reception, else its issue. Asks first;
// all works are dated or, after a failure, none.
void SetWorkDate();
