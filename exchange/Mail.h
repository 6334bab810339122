#pragma once
// The e-mail notices to the owners of apparatus in repair, through the centre's SMTP
// account (the mail sender of platform/net, SmtpMail.h).
//
// The account is in the shared settings: 50 the server, 51 the user name, 52 the
// password, 53 the port ("25" by default), 54 the sender's address, 55 "1" when the
// connection must be encrypted (TLS: from the first byte on port 465, STARTTLS on any
// other port; with "0" or nothing STARTTLS is used whenever the server offers it). The
// server's certificate is verified. The password goes only over an encrypted
// connection and never into a box or the journal: a server that wants a login and
// offers no encryption gets a refusal instead.
//
// Nothing here journals: the apparatus card's notice (NotifyClientOfState) journals a
// notice once it went out, together with its note, and one that may have gone.
#include <QString>
#include <cstdint>

#include "VbDate.h"
#include "Variant.h"
#include "foundation/Registry.h"

// Sends one HTML message (with the file at attachment, when not blank) to the address.
// A missing server or port is told and gives False; so does a failed sending, with its
// box titled "Post:PostSendOut ". A message the server took whole but did not confirm
// within the limit gives False too, with a box that says it may have gone (and
// maybeSent, when given, set): sent again, the client could get it twice. An address
// with letters beyond Latin goes only to a server that offers SMTPUTF8, and is refused
// with a box before anything goes.
bool PostSendOut(const QString& body, const QString& subject, const QString& address, const QString& attachment,
                 bool* maybeSent = nullptr);

// The notice of a repair's new state for the owner of the apparatus card: asks the
// worker, offers the client card when the client has no usable address (and says why
// nothing goes when the card is closed still without one), takes the note and sends. A
// client who refuses notices gets none and nothing is asked (the state page has told
// the worker). True when the notice went out; note is what the worker typed. maybeSent,
// when given, is set when the server took the notice without confirming it.
bool SendMailFromAppCart(std::int32_t cardId, const QString& stateName, const vb::Date& received, QString& note,
                         bool* maybeSent = nullptr);

// The name the notices go under: the centre's name, "Сервис  -центр" when it has none,
// "" when the centre has no record.
QString MailSenderName();

// The job "SendMailFromAppCart" (card id, state name, reception date): the note when
// the notice went out (True when no note was typed); the time it went to the server
// when the server took it without confirming it (it may have gone); else False.
vb::Variant SendMailFromAppCartJob(const JobArgs& args);
