# The Belarusian invoice of a contract client (A4): the warning, the parties and the title
# with the document barcode in one frame, nine columns with the VAT worked out per line,
# the price note placed under the totals, and on the printed page the price protocol.
Page rptAccountB1C Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame frHeader Left=20 Top=20 Width=555 Height=200
  Label lRep(0) Left=0 Top=0 Width=555 Height=22 Caption="Внимание! Товар отпускается по факту прихода денег на р/с Исполнителя,при наличии доверенности и паспорта. В доверенности должны быть указаны УНП и ОКПО Плательщика." FontBold=True
  Label lRep(2) Left=0 Top=28 Width=120 Height=12 Caption="ИСПОЛНИТЕЛЬ:" FontBold=True
  Label lDat(0) Left=0 Top=40 Width=555 Height=12 Caption="" FontBold=True
  Label lDat(1) Left=0 Top=52 Width=555 Height=12 Caption=""
  Label lDat(2) Left=0 Top=64 Width=555 Height=12 Caption=""
  Label lDat(3) Left=0 Top=76 Width=555 Height=12 Caption=""
  Label lDat(4) Left=0 Top=88 Width=555 Height=12 Caption=""
  Label lDat(5) Left=0 Top=100 Width=555 Height=12 Caption=""
  Label lDat(6) Left=0 Top=112 Width=555 Height=12 Caption=""
  Label lRep(1) Left=0 Top=130 Width=330 Height=18 Caption="Счет №" FontSize=12 FontBold=True
  Shape shBC(0) Left=340 Top=130 Width=1 Height=1 Visible=False
  Label lRep(3) Left=0 Top=160 Width=120 Height=12 Caption="ПЛАТЕЛЬЩИК:" FontBold=True
  Label lDat(7) Left=0 Top=172 Width=555 Height=12 Caption="" FontBold=True
  Label lDat(8) Left=0 Top=184 Width=555 Height=12 Caption=""
End
Frame frHeaderT Left=20 Top=226 Width=555 Height=26
  Label lbReportF(1) Left=0 Top=0 Width=25 Height=26 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=24.3 Top=0 Width=205 Height=26 Caption="Наименование товаров и услуг" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=228.6 Top=0 Width=35 Height=26 Caption="Ед. изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=262.9 Top=0 Width=40 Height=26 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=302.2 Top=0 Width=50 Height=26 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(6) Left=351.5 Top=0 Width=55 Height=26 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(7) Left=405.8 Top=0 Width=42 Height=26 Caption="Ставка НДС,%" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(8) Left=447.1 Top=0 Width=50 Height=26 Caption="НДС" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(9) Left=496.4 Top=0 Width=57 Height=26 Caption="Сумма с НДС" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=251.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=251.3 Width=205 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=248.6 Top=251.3 Width=35 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=282.9 Top=251.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=322.2 Top=251.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=371.5 Top=251.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=425.8 Top=251.3 Width=42 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData8(0) Left=467.1 Top=251.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData9(0) Left=516.4 Top=251.3 Width=57 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbHeader Left=20 Top=300 Width=540 Height=24 Caption="" FontSize=9 FontBold=True Visible=False
Frame fmFooter Left=20 Top=795 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
