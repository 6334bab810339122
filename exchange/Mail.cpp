/*
 * Sends the centre's HTML mail through the SMTP account read from the shared settings on each
 * call, and turns what comes back into message boxes. A card's notice starts in
 * SendMailFromAppCart, which loads the card and its client, questions the worker, builds the
 * notice and hands it to PostSendOut; the job wrapper packs the outcome into one Variant. Failures
 * arrive either as a MailResult, worded by tellNotSent, or as a vb::Error, caught by the sending
 * function and shown by mailErrorBox, so the caller sees only false. maybeSent keeps apart a
 * message that may have arrived from one that did not go.
 */
#include "exchange/Mail.h"

#include "Clock.h"
#include "Dialogs.h"
#include "HTTPClass.h"
#include "SmtpMail.h"
#include "VbError.h"
#include "clients/CentreRecord.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "service_centre/RepairStates.h"
#include "service_centre/clsCartApp.h"

namespace {

// The number a failed connection always carried in the centre's boxes.
constexpr qint64 kTransportFailed = -2147220973;

const QString kSendTitle = QStringLiteral("Post:PostSendOut ");

// The box of a failed sending: a description, a blank and a number.
void tellNotSent(const MailResult& r, const QString& address, const QString& from) {
  // The server's own reply code is preferred, and curl's number stands in when smtpCode is zero:
  // 535 with curl's 67 shows 535, 0 with 67 shows 67.
  const qint64 code = r.smtpCode ? r.smtpCode : r.curlCode;
  QString text;
  // A case that breaks leaves its text to the critical box after the switch, while one that
  // returns has nothing more to show. A new case must do one or the other, or the box comes up
  // empty.
  switch (r.failure) {
    case MailResult::Failure::None:
    case MailResult::Failure::Stopped:  // the worker's own stop: nothing went, nothing to tell
      return;
    case MailResult::Failure::Connection:
      text = QStringLiteral("The transport failed to connect to the server ") + QString::number(kTransportFailed);
      break;
    case MailResult::Failure::Address:
      // The recipient is tested here to decide which address to name: when it is usable, the
      // sender's is shown instead.
      text = QStringLiteral("Недопустимый E-mail адрес: ") + (MailAddressUsable(address) ? from : address);
      break;
    case MailResult::Failure::Certificate:
      text = QStringLiteral("Сертификат SMTP сервера не прошел проверку ") + QString::number(r.curlCode);
      break;
    case MailResult::Failure::NoTls:
      text = QStringLiteral("SMTP сервер не поддерживает защищенное соединение (SSL), а оно требуется в установках "
                            "организации ") +
             QString::number(r.curlCode);
      break;
    case MailResult::Failure::LoginWithoutTls:
      text = QStringLiteral("SMTP сервер требует пароль, но не поддерживает защищенное соединение (SSL): пароль не "
                            "отправлен ") +
             QString::number(code);
      break;
    case MailResult::Failure::Login:
      text = QStringLiteral("SMTP сервер отклонил логин или пароль ") + QString::number(code);
      break;
    case MailResult::Failure::Refused:
      text = QStringLiteral("SMTP сервер отклонил письмо ") + QString::number(code);
      break;
    case MailResult::Failure::Attachment:
      text = QStringLiteral("Вложение не прочитано: ") + r.text;
      break;
    case MailResult::Failure::NoSmtpUtf8:
      text = QStringLiteral("SMTP сервер не принимает адреса с нелатинскими буквами (SMTPUTF8), письмо не отправлено: ") +
             (MailAddressNeedsSmtpUtf8(address) ? address : from);
      break;
    case MailResult::Failure::Unconfirmed:
      // The server has the whole message and may well deliver it: a worker who took this
      // for a failure would send it again and the client would get two.
      vb::MsgBox(QStringLiteral("SMTP сервер получил письмо для ") + address +
                     QStringLiteral(", но не подтвердил его прием: возможно, оно отправлено. Не отправляйте его "
                                    "повторно, не уточнив у получателя. ") +
                     QString::number(r.curlCode),
                 vb::vbExclamation, kSendTitle);
      return;
  }
  vb::MsgBox(text, vb::vbCritical, kSendTitle);
}

void mailErrorBox(const vb::Error& e, const QString& title) {
  vb::MsgBox(e.description() + u' ' + QString::number(e.number()), vb::vbCritical, title);
}

}  // namespace

bool PostSendOut(const QString& body, const QString& subject, const QString& address, const QString& attachment,
                 bool* maybeSent) {
  // Cleared before the first possible return, so that a missing setting or an error cannot leave
  // the caller with the flag of an earlier sending.
  if (maybeSent) *maybeSent = false;
  try {
    // The values are used by position, so the index is the setting's number less 50: s[3] is the
    // port, s[5] the encryption switch. A pair inserted in the middle would shift those after it.
    const std::vector<QString> s = ReadParsTotal({{50, QString()},
                                                  {51, QString()},
                                                  {52, QString()},
                                                  {53, QStringLiteral("25")},
                                                  {54, QString()},
                                                  {55, QString()}});
    if (s[0].trimmed().isEmpty()) {
      vb::MsgBox(QStringLiteral("Укажите в установках организации SMTP Server!"), vb::vbInformation, vb::appTitle());
      return false;
    }
    if (s[3].trimmed().isEmpty()) {
      vb::MsgBox(QStringLiteral("Укажите в установках организации порт SMTP Server!"), vb::vbInformation,
                 vb::appTitle());
      return false;
    }
    bool portOk = false;
    const int port = s[3].trimmed().toInt(&portOk);
    // Text that is no number and numbers outside 1 to 65535 both become port 0, which the next
    // check answers like a blank port: "25" gives 25, "70000" gives 0. The password alone is
    // passed untrimmed, since blanks may belong to it.
    MailAccount account{s[0].trimmed(), portOk && port > 0 && port < 65536 ? port : 0, s[1].trimmed(), s[2],
                        s[5].trimmed() == QStringLiteral("1")};
    if (account.port == 0) {
      vb::MsgBox(QStringLiteral("Укажите в установках организации порт SMTP Server!"), vb::vbInformation,
                 vb::appTitle());
      return false;
    }
    const MailMessage message{s[4].trimmed(), address.trimmed(), subject, body, attachment};
    // The windows repaint while the server answers.
    KeepWindowsAnswering();
    HTTPClass::setPump(&KeepWindowsAnswering);
    // The pump is set on the class and would outlast this call; the destructor takes it off on
    // each way out, including an error thrown by SendMail.
    struct PumpOff {
      ~PumpOff() { HTTPClass::setPump(nullptr); }
    } pumpOff;
    const MailResult r = SendMail(account, message);
    tellNotSent(r, message.to, message.from);
    // An unconfirmed message still returns false, so this flag is how the caller tells it from a
    // failed one.
    if (maybeSent) *maybeSent = r.failure == MailResult::Failure::Unconfirmed;
    return r.sent();
  } catch (const vb::Error& e) {
    mailErrorBox(e, kSendTitle);
    return false;
  }
}

QString MailSenderName() {
  const std::optional<CentreRecord> centre = LoadCentreRecord();
  if (!centre) return QString();
  return centre->name.isEmpty() ? QStringLiteral("Сервис  -центр") : centre->name;
}

bool SendMailFromAppCart(std::int32_t cardId, const QString& stateName, const vb::Date& received, QString& note,
                         bool* maybeSent) {
  note.clear();
  if (maybeSent) *maybeSent = false;
  try {
    clsCartApp card;
    card.setInit(cardId);
    // The card counts as loaded only when Init reports the id asked for. Zero is ruled out
    // separately, because comparing 0 with 0 would pass.
    if (card.Init() != cardId || cardId == 0) return false;
    const std::int32_t clientId = card.ClientCode().toInt();
    clsClient client;
    if (clientId != 0) client.setInit(clientId);
    if (clientId == 0 || client.Init() != clientId) return false;
    if (client.RefuseFromEmail()) return false;
    // The second button, No, is the default, so a stray Enter sends nothing.
    if (vb::MsgBox(QStringLiteral("Подтверждаете отправку уведомления клиенту о смене статуса ремонта?"),
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return false;
    if (!client.IsReadyForMail()) {
      if (vb::MsgBox(QStringLiteral("Открыть карту клиента для ввода настроек для отправки почты?\n1.Введите E-mail "
                                    "адрес\n2.Деактивируйте отказ от уведомлений о состоянии ремонта"),
                     vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return false;
      // CurrentClient changes only after the form has been unloaded; if it stays open, the notice
      // is given up and the current client is left alone.
      if (!UnloadForm(QStringLiteral("frmClient"))) return false;
      CurrentClient = clientId;
      ShowFormAndWait(QStringLiteral("frmClient"));
      // The object still holds what was read before the card was edited. Loading it again lets the
      // check below, and the name and address used later, see the worker's changes.
      client.setInit(clientId);
      // The card closed as it was: the worker learns why nothing went.
      if (!client.IsReadyForMail()) {
        vb::MsgBox(client.RefuseFromEmail()
                       ? QStringLiteral("Уведомление не отослано: в карте клиента отмечен отказ от уведомлений о "
                                        "состоянии ремонта.")
                       : QStringLiteral("Уведомление не отослано: в карте клиента нет адреса E-mail, на который можно "
                                        "отправить письмо."),
                   vb::vbInformation, vb::appTitle());
        return false;
      }
    }
    QString name = client.Name();
    // Only this box gets the name cut to 30 characters; the closing message shows it whole. An
    // empty answer does not stop the sending.
    note = vb::InputBox(QStringLiteral("Примечание к уведомлению"), name.left(30));
    const StateNotice notice = BuildStateNotice(cardId, stateName, received, note);
    // PostSendOut has already told the worker the reason. The note stays filled on this path, so a
    // caller must go by the returned value, not by the note.
    if (!PostSendOut(notice.html, notice.subject, client.Email(), QString(), maybeSent)) return false;
    vb::MsgBox(QStringLiteral("Уведомление отослано ") + name + QStringLiteral("\nE-mail: ") + client.Email(),
               vb::vbInformation, vb::appTitle());
    return true;
  } catch (const vb::Error& e) {
    mailErrorBox(e, QStringLiteral("Mail:SendMailFromAppCart "));
    return false;
  }
}

vb::Variant SendMailFromAppCartJob(const JobArgs& args) {
  if (args.size() < 3) return vb::Variant(false);
  QString note;
  bool maybeSent = false;
  // An argument that is no date becomes a default vb::Date, and the notice is still attempted.
  const vb::Date received = args[2].isDate() ? args[2].toDate() : vb::Date();
  if (!SendMailFromAppCart(static_cast<std::int32_t>(args[0].toLong()), args[1].toString(), received, note, &maybeSent))
    return maybeSent ? vb::Variant(vb::Now()) : vb::Variant(false);
  // A note of blanks alone counts as none, but one with text is returned as typed, outer blanks
  // included.
  if (note.trimmed().isEmpty()) return vb::Variant(true);
  return vb::Variant(note);
}
