#include "foundation/Splash.h"

#include "foundation/WindowSide.h"

SplashJob::SplashJob(const QString& regime, const QString& infor) { windowSide().showSplash(regime, infor); }

SplashJob::~SplashJob() { windowSide().hideSplash(); }

void SplashInfor(const QString& infor) { windowSide().splashStep(infor); }
