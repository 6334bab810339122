# The Ukrainian invoice on A5: the right half of a landscape A4 sheet. No VAT certificate.
Page rptAccountUA5R Width=841.5 Height=595.5 Orientation=2 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=7
Frame frHeader Left=441 Top=20 Width=380 Height=147
  Label lRep(0) Left=0 Top=0 Width=58 Height=11 Caption="Продавец" FontBold=True
  Label lDat(0) Left=58 Top=0 Width=322 Height=11 Caption="" FontBold=True
  Label lRep(1) Left=0 Top=11 Width=58 Height=11 Caption="ИНН"
  Label lDat(1) Left=58 Top=11 Width=322 Height=11 Caption=""
  Label lRep(2) Left=0 Top=22 Width=58 Height=11 Caption="Телефон"
  Label lDat(2) Left=58 Top=22 Width=322 Height=11 Caption=""
  Label lRep(3) Left=0 Top=33 Width=58 Height=11 Caption="Адрес"
  Label lDat(3) Left=58 Top=33 Width=322 Height=11 Caption=""
  Label lRep(4) Left=0 Top=44 Width=58 Height=11 Caption="Банк"
  Label lDat(4) Left=58 Top=44 Width=322 Height=11 Caption=""
  Label lRep(6) Left=0 Top=55 Width=58 Height=11 Caption="Расчетный счет"
  Label lDat(6) Left=58 Top=55 Width=322 Height=11 Caption=""
  Label lRep(7) Left=0 Top=70 Width=58 Height=11 Caption="Счет №" FontBold=True
  Label lDat(7) Left=58 Top=70 Width=322 Height=11 Caption="" FontBold=True
  Label lRep(9) Left=0 Top=81 Width=58 Height=11 Caption="Покупатель" FontBold=True
  Label lDat(9) Left=58 Top=81 Width=322 Height=11 Caption="" FontBold=True
  Label lRep(5) Left=0 Top=92 Width=58 Height=11 Caption="Телефон"
  Label lDat(8) Left=58 Top=92 Width=322 Height=11 Caption=""
  Label lRep(22) Left=0 Top=103 Width=58 Height=11 Caption="Адрес"
  Label lDat(18) Left=58 Top=103 Width=322 Height=11 Caption=""
  Label lRep(8) Left=0 Top=114 Width=58 Height=11 Caption="ИНН"
  Label lDat(5) Left=58 Top=114 Width=322 Height=11 Caption=""
  Label lRep(13) Left=0 Top=129 Width=58 Height=11 Caption="Оформил"
  Label lRep(14) Left=58 Top=129 Width=120 Height=11 Caption="Фамилия"
  Shape shBC(0) Left=200 Top=129 Width=1 Height=1 Visible=False
End
Frame fmHeader Left=441 Top=197 Width=380 Height=20
  Label lbReportF(20) Left=0 Top=0 Width=20 Height=20 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=19.3 Top=0 Width=150 Height=20 Caption="Наименование" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=168.6 Top=0 Width=30 Height=20 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=197.9 Top=0 Width=35 Height=20 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=232.2 Top=0 Width=60 Height=20 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=291.5 Top=0 Width=70 Height=20 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=441 Top=216.3 Width=20 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=460.3 Top=216.3 Width=150 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=609.6 Top=216.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=638.9 Top=216.3 Width=35 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=673.2 Top=216.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=732.5 Top=216.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=441 Top=256.3 Width=380 Height=44 Visible=False
  Label lRep(11) Left=0 Top=6 Width=60 Height=12 Caption="Директор" FontBold=True
  Line lnSign(0) X1=60 Y1=18 X2=180.0 Y2=18
  Label lDat(11) Left=60 Top=20 Width=120.0 Height=12 Caption=""
  Label lRep(15) Left=60 Top=30 Width=120.0 Height=10 Caption="(подпись)" Alignment=2 FontSize=6
  Label lRep(12) Left=190.0 Top=6 Width=60 Height=12 Caption="Гл.бухгалтер" FontBold=True
  Line lnSign(1) X1=250.0 Y1=18 X2=380 Y2=18
  Label lDat(12) Left=250.0 Top=20 Width=130.0 Height=12 Caption=""
  Label lRep(18) Left=250.0 Top=30 Width=130.0 Height=10 Caption="(подпись)" Alignment=2 FontSize=6
End
Frame fmFooter Left=441 Top=565.5 Width=380 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=190.0 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=190.0 Top=2 Width=190.0 Height=14 Caption="Pages" Alignment=1
End
