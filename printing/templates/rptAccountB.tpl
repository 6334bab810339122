# The Belarusian invoice-contract (A4): the title with the document barcode beside it, the
# parties and the conditions, then nine columns with the VAT worked out per line.
Page rptAccountB Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lRep(1) Left=20 Top=22 Width=330 Height=18 Caption="Счет - договор №" FontSize=12 FontBold=True
Shape shBC(0) Left=360 Top=22 Width=1 Height=1 Visible=False
Frame frHeader Left=20 Top=66 Width=555 Height=262
  Label lRep(2) Left=0 Top=0 Width=120 Height=12 Caption="ИСПОЛНИТЕЛЬ:" FontBold=True
  Label lDat(0) Left=0 Top=12 Width=555 Height=12 Caption="" FontBold=True
  Label lDat(1) Left=0 Top=24 Width=555 Height=12 Caption=""
  Label lDat(2) Left=0 Top=36 Width=555 Height=12 Caption=""
  Label lDat(3) Left=0 Top=48 Width=555 Height=12 Caption=""
  Label lDat(4) Left=0 Top=60 Width=555 Height=12 Caption=""
  Label lDat(5) Left=0 Top=72 Width=555 Height=12 Caption=""
  Label lDat(6) Left=0 Top=84 Width=555 Height=12 Caption=""
  Label lRep(3) Left=0 Top=102 Width=120 Height=12 Caption="ПЛАТЕЛЬЩИК:" FontBold=True
  Label lDat(7) Left=0 Top=114 Width=555 Height=12 Caption="" FontBold=True
  Label lDat(8) Left=0 Top=126 Width=555 Height=12 Caption=""
  Label lbHeader Left=0 Top=144 Width=555 Height=100 Caption="" FontSize=7.5
  Label lRep(4) Left=0 Top=248 Width=120 Height=12 Caption="СПЕЦИФИКАЦИЯ:" FontBold=True
End
Frame frHeaderT Left=20 Top=330 Width=555 Height=26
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
Label lbData1(0) Left=20 Top=355.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=355.3 Width=205 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=248.6 Top=355.3 Width=35 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=282.9 Top=355.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=322.2 Top=355.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=371.5 Top=355.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=425.8 Top=355.3 Width=42 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData8(0) Left=467.1 Top=355.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData9(0) Left=516.4 Top=355.3 Width=57 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=795 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
