#pragma once
// clsAccount: an account (AccountT row) with its lines, its documents (acts, waybills,
// cash memos) and their lines; numbers accounts and documents per own organisation and
// year and merges the position in AccPos into them.
//
// The members that write (AddT to UpdateSums) leave their errors to the caller: the
// caller runs the whole chain inside one write transaction, so that a step that fails
// takes back everything written before it.
#include <QString>
#include <cstdint>

class clsAccount {
 public:
  // Deletes the batch, then gives the quantity of the write-off row back to its batch;
  // False when the batch may not be deleted. Errors go to the caller.
  bool DeleteOnePosition(std::int32_t outputId, std::int32_t batchId, double qty);
  // An account is not deleted through this member: nothing happens, False.
  bool DeleteDoc();
  // Nor through this one: it deletes nothing (rows of other documents, such as stock
  // lines of transfers, must never go with it) and gives False.
  bool DeleteDocSh();
  // Opens the account; an id without a row leaves the object as it was.
  void setInit(std::int32_t accountId);
  std::int32_t Init() const { return init_; }
  // Kept for the members' order of the documents' interface; the value is not used.
  void setInitByPosition(std::int32_t) {}
  // Whether the loaded account has a document or a payment: such an account is not
  // deleted from the journal. An error shows its box and gives False.
  bool TransactionsPresent();

  // The workstation's own organisation (local setting 71; without one, the only
  // organisation there is, else 0: clients/OwnOrganisations.h).
  std::int32_t OrganCode();
  // The organisation's name ("" when there is none); remembers its VAT rate and prefix.
  QString OrganName(std::int32_t organisationId);
  double OrganPDV() const { return organPdv_; }
  void setOrganPDV(double rate) { organPdv_ = rate; }
  QString OrganPref() const { return organPref_; }
  void setOrganPref(const QString& prefix) { organPref_ = prefix; }
  // The work kind's name ("" when there is none). Errors go to the caller.
  QString WorkName(std::int32_t workId);

  // How many accounts an own organisation has. The sales settings count the uses of
  // their dictionaries' rows themselves (SalesDictionaryRowUses, clients/SalesDictionaries.h).
  // Errors go to the caller.
  std::int32_t TotalDocsOrg(std::int32_t organisationId);
  // The total of the documents of the account (0: the loaded one); 0 without documents.
  double TotalActsSum(std::int32_t accountId);

  // The next account number and the next document number of the organisation in the
  // current year (0: the workstation's own organisation, which replaces the argument).
  QString CreateNumber(std::int32_t& organisationId);
  QString CreateNumberAct(std::int32_t& organisationId);
  // The work kind of a спецификация type, linked by name on its first billing.
  std::int32_t WorkDeCodeCartridge(std::int32_t specTypeId, const QString& workName);

  // A new account of the client, dated today; its id, also into AccPos.AccountT. 0 when
  // today's month is closed (the period's message told, nothing written).
  std::int32_t AddT(std::int32_t clientId, const QString& remark, std::int32_t organisationId);
  // The document of AccPos.AccountT into AccPos.ActT: its first document, else a new act
  // (whose id is returned; 0 when one was reused or there is no account). A new act is
  // numbered in the series of the account's own organisation, whatever organisation is
  // given.
  std::int32_t AddTAct(std::int32_t organisationId);
  // The position into the account and into its document: a line of the same work kind,
  // model and price takes the quantity, else a new line is written.
  void AddPos();
  void AddPosAct();
  // The steps of those two: a new line from AccPos, or AccPos's quantity added to a
  // line; each leaves the line's id in AccPos (Account or Act) and returns it.
  std::int32_t AddPosNew();
  std::int32_t AddPosActNew();
  std::int32_t UpdatePos(std::int32_t accountLineId);
  std::int32_t UpdateActPos(std::int32_t actLineId);
  // Binds a cartridge work or an apparatus repair to the document line AccPos.Act.
  void AddCartToPos(std::int32_t workId);
  void AddServToPos(std::int32_t repairId);
  // The totals of the document and of the account.
  void UpdateSums();

  // The account's oldest document; without one, a new act of it (AddTAct, which works on
  // AccPos.AccountT: the caller sets that first). Errors show their box and give 0.
  std::int32_t ActId(std::int32_t accountId);
  // The document of that document line, 0 when the line is gone; loads its account.
  std::int32_t ActIdByPosition(std::int32_t actLineId);
  // The account that owns the document, 0 when none.
  std::int32_t AccountIdFromActId(std::int32_t actId);
  // The newest account, and the newest document, with that number ("02" is number 2);
  // 0 when none.
  std::int32_t AccountIdFromNumber(const QString& number);
  std::int32_t ActIdFromNumber(const QString& number);

 private:
  std::int32_t init_ = 0;
  double organPdv_ = 0;
  QString organPref_;
};

// A new document of that type (6 act, 7 waybill, 17 cash memo) of the account, dated
// today and made by the current worker; its number is the next of the documents of the
// account's organisation, taken in the same write transaction as the row. An account
// without an organisation gets no document (error 5): it is given one first, in the
// account window. Today's month closed: the period's message told, nothing written, 0.
// Errors go to the caller.
std::int32_t AddDocument(std::int32_t accountId, std::int16_t typeDoc);

// The same test for any account, raising the data layer's error instead of a box (for
// a deletion, which must not go on when the test could not be made).
bool AccountHasDocumentsOrPayments(std::int32_t accountId);
