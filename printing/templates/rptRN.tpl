# The delivery note (report 37). Its load step sets the captions in the document
# language, the worker and the two parties' requisites on every page; the builder's
# header writes the number line and draws the document barcode under it.
Page rptRN Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame Frame1 Left=30 Top=20 Width=540 Height=200
  Label lRep(7) Left=0 Top=0 Width=180 Height=18 Caption="Расходная накладная №" FontSize=12 FontBold=True
  Label lDat(3) Left=180 Top=0 Width=360 Height=18 Caption="" FontSize=12 FontBold=True
  Shape shBC(0) Left=0 Top=20 Width=1 Height=1 Visible=False
  Label lRep(13) Left=300 Top=24 Width=60 Height=12 Caption="Оформил"
  Label lDat(0) Left=360 Top=24 Width=180 Height=12 Caption="Фамилия"
  Label lRep(1) Left=0 Top=52 Width=80 Height=12 Caption="Поставщик" FontBold=True
  Label lDat(1) Left=80 Top=52 Width=460 Height=70 Caption="Реквизиты"
  Label lRep(9) Left=0 Top=124 Width=80 Height=12 Caption="Получатель" FontBold=True
  Label lDat(2) Left=80 Top=124 Width=460 Height=60 Caption="Реквизиты"
  Label lDat(5) Left=0 Top=186 Width=540 Height=12 Caption=""
End
Frame fmHeader Left=30 Top=222 Width=540 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=29.3 Top=0 Width=290 Height=24 Caption="Наименование" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=318.6 Top=0 Width=45 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=362.9 Top=0 Width=47.25 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=409.45 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=478.75 Top=0 Width=61.25 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=30 Top=245.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=245.3 Width=290 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=348.6 Top=245.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=392.9 Top=245.3 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=439.45 Top=245.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=508.75 Top=245.3 Width=61.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=30 Top=600 Width=540 Height=64 Visible=False
  Label lRep(2) Left=0 Top=8 Width=80 Height=12 Caption="Отгрузил(ла)" FontBold=True
  Line lnSign(0) X1=80 Y1=20 X2=200 Y2=20
  Label lRep(6) Left=110 Top=22 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(4) Left=280 Top=8 Width=80 Height=12 Caption="Получил(ла)" FontBold=True
  Line lnSign(1) X1=360 Y1=20 X2=480 Y2=20
  Label lRep(10) Left=390 Top=22 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(0) Left=0 Top=38 Width=80 Height=12 Caption="Сдал"
  Line lnSign(2) X1=80 Y1=50 X2=200 Y2=50
  Label lRep(17) Left=110 Top=52 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(5) Left=205 Top=38 Width=70 Height=12 Caption=""
  Label lRep(3) Left=280 Top=38 Width=80 Height=12 Caption="Принял"
  Line lnSign(3) X1=360 Y1=50 X2=480 Y2=50
  Label lRep(18) Left=390 Top=52 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(8) Left=485 Top=38 Width=55 Height=12 Caption=""
End
Frame fmFooter Left=30 Top=790 Width=540 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=290 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
