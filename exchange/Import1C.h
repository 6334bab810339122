#pragma once
// The clients from the 1C accounting system: the 1C folder, the client codes made of
// 1C's element codes, and the import of its counterparty catalogue (groups and
// clients) through a CounterpartySource.
//
// The import keeps the client list as 1C has it without orphaning anyone's documents:
// an element whose client code is a client's id updates that client (name and group,
// his other fields stay); an element with a new code adds a client; a group is found
// by its name or added. A client that 1C no longer has goes, unless a cartridge card,
// a work, an account, an apparatus card, a repair, a hand-over act, a task or a route
// point or a discount names him: then he stays with his id, his group and his
// documents (the summary counts him as kept). Groups that are left without clients go,
// except those the catalogue names. A catalogue that gives no client at all is refused:
// it would leave the centre only the clients it keeps for their documents. A name longer
// than a client's (255 characters) or a group's (100) is cut, and the summary says how
// many were. All of it is one write transaction: a failure leaves the clients as they
// were.
#include <QString>
#include <cstdint>
#include <vector>

#include "exchange/CounterpartySource.h"
#include "foundation/Operation.h"

// Asks for the 1C folder, starting at the one chosen last (local setting 41); a folder
// chosen is stored there and returned, a cancelled dialog gives "" and stores nothing.
QString PathTo1C();

// A 1C code turned into digits: a digit stays, "-", "/" and "\" are dropped, any other
// character gives the last digit of its code in code page 1251 (whatever this
// computer's locale: the codes were made on the centre's Windows computers), a
// character the page lacks that of "?". "0" when the code held no digit at all.
QString CodeFrom1C(const QString& code);
// The client id of an element's code: the code itself when it is all digits, else
// CodeFrom1C of it; of a longer text its last 9 characters. 0 means the element is
// skipped.
std::int32_t ClientIdFrom1C(const QString& code);

// What an import wrote: groups of the catalogue, clients of the catalogue (each id
// once), and clients kept for their documents though the catalogue lacks them.
struct ClientsFrom1C {
  std::int32_t groups = 0;
  std::int32_t clients = 0;
  std::int32_t kept = 0;
  std::int32_t namesCut = 0;  // names of the catalogue longer than their field
};

// Imports the catalogue's elements (hierarchical order). oneGroup (shared setting 25 =
// 1): every element, groups too, becomes a client of the one group "Клиенты". Refused,
// with nothing written, when no element gives a client. Errors go to the caller with
// nothing written.
Result<ClientsFrom1C> LoadClients1C(const std::vector<Counterparty>& elements, bool oneGroup);
// The summary the worker is shown.
QString ClientsFrom1CSummary(const ClientsFrom1C& n);

// The command "Загрузка клиентов 1С": asks, takes the 1C folder, reads its catalogue
// file and imports it, titled with the 1C version of local setting 100.
void Comutator();
