#pragma once
// The import from the previous version's database (Karvo20): its workers, clients,
// cartridge cards and their works replace those of the main database. The previous
// version names its cartridge models by its own codes; CartModelsReplaceKarvo20 maps
// each onto a model of ours (the window frmKarvo20) and survives the clearings, so a
// repeated import asks only for the models it has not met before.
//
// The centre's rules for it:
// - Nothing is cleared before the old base is known to be usable: it opens, it has the
//   five tables with every field read, each of them reads whole (as many rows as the
//   table says it holds: a damaged page or a cut file would otherwise quietly import a
//   part), and every old model is mapped onto a model that still exists. Otherwise the
//   worker is told, naming the table (or sent to the mapping window), and the main
//   database keeps its data; only the new mapping rows are added, and only from a base
//   read whole.
// - The old base's path is kept (local setting 42) only once the base has proved
//   usable: a file that cannot be opened or read is forgotten, so that the next run
//   offers the file dialog again.
// - After the archive copy, the clearing of documents and clients and the whole copy
//   are one transaction. A card that cannot be taken (a value missing, a duplicate key)
//   is skipped with its works; any other failure takes everything back, and the worker
//   is told the old table and the record it stopped at.
// - What the import's rules leave out (a client without a name; a card without a usable
//   barcode, with a model mapped onto none or a barcode met before, or that cannot be
//   written; the works of cards not taken) is counted in the summary at the end.
// - No password is built in: every imported worker gets the stored password (a salted
//   hash) of the worker who imports, who then gives each his own in the workers'
//   window. A worker without a password cannot import.
// - Old values reach SQL only as bound parameters.
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "exchange/OldBase.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"

// The old tables and the fields the import reads of each.
struct OldTableFields {
  QString table;
  QStringList fields;
};
const std::vector<OldTableFields>& Karvo20Tables();
// The first table or field of Karvo20Tables the base lacks ("table" or "table.field");
// "" when it has them all.
QString Karvo20MissingPart(const OldBase& base);

// The five tables as the import reads them, each read whole.
struct Karvo20Base {
  OldTable models, workers, clients, cards, works;
};
// Reads the tables of Karvo20Tables, writing nothing: refused, naming it, when the base
// lacks a table or field, or when a table cannot be read whole.
Result<Karvo20Base> ReadKarvo20Base(const OldBase& base);

// Adds a mapping row for each old model (Товары) that has none yet, in one transaction;
// true when afterwards every mapping row names a model that CartModels holds.
bool Karvo20CopyModels(const Karvo20Base& base);
// The model mapped onto the old model code; 0 when none.
std::int32_t Karvo20Remodel(std::int32_t code);
// Whether a cartridge card carries exactly this barcode.
bool Karvo20BarCodePresent(const QString& barcode);
// The specification of the model and type (1 refill, 2 recycling) the imported works
// take: the first existing one, else a new inactive one without lines. Runs inside the
// caller's transaction.
std::int32_t Specification(std::int32_t model, std::int16_t type);

// What the copy wrote, and what the import's rules left out.
struct Karvo20Copied {
  std::int32_t workers = 0;
  std::int32_t clients = 0;
  std::int32_t cards = 0;
  std::int32_t works = 0;
  std::int32_t clientsWithoutName = 0;
  std::int32_t cardsWithoutBarcode = 0;  // none, or shorter than 3 characters
  std::int32_t cardsUnmapped = 0;        // the old model is mapped onto none
  std::int32_t cardsRepeated = 0;        // a barcode a card taken before has
  std::int32_t cardsUnwritable = 0;      // a value missing or a key met twice
  std::int32_t worksLeft = 0;            // works whose card was not taken (or is not there)
};
// The lines of the import's summary: what was copied, and what its rules left out.
QString Karvo20Summary(const Karvo20Copied& copied);
// Clears the documents and clients (as the clearing of depth 1 does) and copies the
// workers, the clients and the cards with their works, all in one transaction, as the
// worker `runner`, whose stored password the imported workers get. Refused, with
// nothing written, when the runner has no password. A card whose copy fails on a
// missing value or a duplicate key is skipped; any other error takes everything back
// and refuses, naming the old table and the record it stopped at (its number in the
// table and the values that tell it), titled with the card ("Запись <n> код картриджа
// в Karvo 2.0 <IdWork>") or the client ("Karvo20CopyClients <name> <row>") it was.
Result<Karvo20Copied> Karvo20Copy(const Karvo20Base& base, std::int32_t runner);

// The mapping window's rows, unmapped first: mapping Id, manufacturer Id and name, model
// Id and name, old code and name, and the mapped model as stored (CodeKarvo30; the model's
// Id is Null when it names no model).
QString Karvo20MappingSql();
// A mapping row as the window holds it: its Id, the model chosen (0: none) and its
// CodeKarvo30 as the window read it (none for a row it never read).
struct Karvo20Mapped {
  std::int32_t id = 0;
  std::int32_t model = 0;
  FieldValues asRead{};
};
// Stores the mapped models in one transaction: only the rows whose model the worker
// changed, and only while each holds what the window read. A row another workstation
// mapped since is error 3197, one gone 3167, nothing written.
Outcome Karvo20StoreMapping(const std::vector<Karvo20Mapped>& rows);

// The command "Загрузить данные Karvo 2.0": asks, takes the old base's path (local
// setting 42, or the open-file dialog starting in the worker's home folder), reads and
// checks the base (its path then stored) and its model mapping (opening frmKarvo20 when
// a model is not mapped), makes the archive copy and imports. Whatever stops it after
// the worker's yes is told once, with the reason.
void LoadKarvo20();
