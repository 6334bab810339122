#pragma once
// The centre's logo on a printed page: the page's image imLogo shows Logo.jpg when the
// file is there; otherwise the page stays as designed.
class QWidget;

void LogoLoad(QWidget* page);
