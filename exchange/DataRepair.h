#pragma once
// Repairs of data that older versions or an interrupted operation left incomplete, and
// fills of fields that a schema upgrade has just added (module Work).

// Copies each cartridge card's client into its works that have none. Errors go to the
// caller.
void FillCardTableClients();
// Fills the work date of every cartridge work once (shared setting 41 marks it done):
// the time its goods were written off, else its reception, else its issue. Asks first;
// all works are dated or, after a failure, none.
void SetWorkDate();
